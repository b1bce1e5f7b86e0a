#pragma once

class NetRole;

// Inside replicated execution, makes the server send the calls it makes for the
// block's lifetime: on the server it clears the role's bExecutesOnClient and is
// active; on a client it changes nothing. The flag is put back at the end.
class ServerScope {
public:
    ServerScope();
    ~ServerScope();
    ServerScope(const ServerScope&) = delete;
    ServerScope& operator=(const ServerScope&) = delete;
    bool isActive() const { return role != nullptr; }

private:
    NetRole* role = nullptr;
    bool bSaved = false;
};
