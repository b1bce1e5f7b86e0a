/*
 * Starts a session test on the generated archive, with sounds, after the session fixture's set-up,
 * or skips the test when the archive file is missing. Tear-down frees the session manager before
 * the global it uses, then deletes the global.
 */
#include "support/GameSessionFixture.h"
#include "app/Global.h"
#include "engine/Qel.h"
#include "support/GeneratedArchive.h"
#include "text/Language.h"
#include <filesystem>
#include <gtest/gtest.h>

void GameSessionFixture::SetUp()
{
    SessionFixture::SetUp();
    qel->pLanguage->setCurrentLanguage(0);
    if (!std::filesystem::exists(GeneratedArchive::path()))
        GTEST_SKIP() << "no generated data archive";
    GeneratedArchive::startGlobalWithSounds();
}

void GameSessionFixture::TearDown()
{
    manager.reset();
    delete global;
    global = nullptr;
    SessionFixture::TearDown();
}
