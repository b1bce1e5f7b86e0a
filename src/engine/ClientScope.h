#pragma once

class NetRole;

// The mirror of ServerScope: on a client it clears the role's
// bExecutesOnServer for the block's lifetime, so that calls a client may send
// are sent even inside replicated execution; on the server it changes nothing.
class ClientScope {
public:
    ClientScope();
    ~ClientScope();
    ClientScope(const ClientScope&) = delete;
    ClientScope& operator=(const ClientScope&) = delete;
    bool isActive() const { return role != nullptr; }

private:
    NetRole* role = nullptr;
    bool bSaved = false;
};
