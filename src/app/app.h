/*
 * Runs the program from its command-line arguments.
 */
#pragma once
namespace tf {
/* If no session starts, returns the code Session::start set, else 0. */
int runApp(int argc, char** argv);
}
