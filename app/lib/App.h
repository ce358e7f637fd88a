#pragma once

namespace lumen {

/// The whole program: parses the command line and runs the requested mode. Returns the exit code.
int RunApp(int argc, char** argv);

}  // namespace lumen
