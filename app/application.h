#pragma once

namespace app {

// The whole program: options, window or headless run, scripted input, screenshot and dump.
// Returns the exit status.
int run(int argc, char** argv);

}  // namespace app
