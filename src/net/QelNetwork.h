#pragma once

// The network service.
class QelNetwork {
public:
    QelNetwork();
    virtual ~QelNetwork();
};
