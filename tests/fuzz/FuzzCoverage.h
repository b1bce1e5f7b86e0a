#pragma once

// Clears the coverage counters of all instrumented code, so that the fuzzer
// counts only what runs from now until the input ends. Only in the fuzzer
// executables, where the file is built without coverage of its own: the
// counters' bounds are the linker's, and an instrumented file naming them
// would take them from the counters' registration.
void forgetCoverageSoFar();
