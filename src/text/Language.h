#pragma once

// The built-in text table.
class Language {
public:
    Language();
    virtual ~Language();
};
