/*
 * Passes the command line to RunApp and returns its exit code.
 */
#include "app/lib/App.h"

int main(int argc, char** argv) { return lumen::RunApp(argc, argv); }
