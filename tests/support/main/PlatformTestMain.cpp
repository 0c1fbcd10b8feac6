// Test entry of the platform's tests, which link the platform alone.
#include "TestProgram.h"

int main(int argc, char** argv) { return hvtest::RunTestProgram(argc, argv); }
