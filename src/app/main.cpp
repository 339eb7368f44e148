/*
 * Hands the command line to runApp and exits with its result.
 */
#include "app/app.h"

int main(int argc, char** argv) {
    return tf::runApp(argc, argv);
}
