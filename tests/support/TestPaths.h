#pragma once

// Where the tests find the source tree, the built program and their data files.
// Only TestPaths.cpp is compiled with these folders, so that the other test
// sources stay the same from one checkout to another.
const char* krtSourceDir();
const char* krtRuntimeDir();
const char* krtTestDataDir();
