/*
 * Hands the command line to brivel::run, which ends the process itself.
 */
#include "lib/run.hpp"

int main(int argc, char** argv) {
  brivel::run(argc, argv);
}
