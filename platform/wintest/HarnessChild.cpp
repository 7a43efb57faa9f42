// A child process for the harness test: exits with the number in argv[1].
#include <cstdlib>

int main(int argc, char** argv) { return argc > 1 ? std::atoi(argv[1]) : 99; }
