#include "app/app.h"
namespace tf {
int runApp(int, char**) {
    return 0;
}
}  // namespace tf
