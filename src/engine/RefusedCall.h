#pragma once

// A replicated operation refuses what it was asked: the reason is logged and,
// when the current role is running a call that a peer sent, the message is
// dropped and that peer with it, so that a client leaves a server whose tree
// it can no longer mirror (NetRole::processCommand).
void refuseCall(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));
