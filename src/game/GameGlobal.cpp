#include "game/GameGlobal.h"
#include "net/ContextNetManager.h"

GameGlobal::~GameGlobal() { delete netManager; }
