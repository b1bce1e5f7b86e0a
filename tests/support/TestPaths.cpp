/*
 * Returns the folders fixed at compile time; the source and data folders fall back to relative
 * defaults.
 */
#include "support/TestPaths.h"

#ifndef KRT_SOURCE_DIR
#define KRT_SOURCE_DIR "."
#endif
#ifndef KRT_TEST_DATA_DIR
#define KRT_TEST_DATA_DIR "tests/data"
#endif

const char* krtSourceDir() { return KRT_SOURCE_DIR; }
const char* krtRuntimeDir() { return KRT_RUNTIME_DIR; }
const char* krtTestDataDir() { return KRT_TEST_DATA_DIR; }
