// iconbook-script SCRIPT: runs the launcher in the current directory on the headless backend,
// driven by the script. Exit status: 0 the launcher ended by itself, 1 a fatal error of the
// launcher, 2 an error in the script, 3 the script ran out first.

#include <iostream>

#include "tools/scripted_launcher.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: iconbook-script SCRIPT\n";
    return 2;
  }
  return iconbook::RunLauncherOnScript(argv[1]);
}
