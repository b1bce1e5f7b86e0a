#pragma once

class NetRole;

// Beside ServerScope and ClientScope: for the block's lifetime the role acts
// as inside a call that every machine runs, so the calls made there run on
// this machine only and are not sent. The flags are put back at the end.
class LocalScope {
public:
    LocalScope();
    ~LocalScope();
    LocalScope(const LocalScope&) = delete;
    LocalScope& operator=(const LocalScope&) = delete;

private:
    NetRole* role = nullptr;
    bool bSavedServer = false;
    bool bSavedClient = false;
};
