#pragma once
#include "app/Global.h"

class Context;

// The application-wide object of the tests: pushes nothing of its own after
// loading unless a test asks for a first screen.
class TestGlobal : public Global {
public:
    void onPostLoad() override;
    Context* pFirstScreen = nullptr;
};
