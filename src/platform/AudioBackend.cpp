/*
 * Maps an audio error code to its printable name by a linear search of a fixed table; a code not
 * listed gives null, so callers must check before printing.
 */
#include "platform/AudioBackend.h"

const char* audioErrorName(int code)
{
    struct Name {
        int code;
        const char* name;
    };
    // A function-local static table, built once on first use.
    static const Name NAMES[] = {
        {AudioError::OK,       "BASS_OK"},
        {AudioError::MEM,      "BASS_ERROR_MEM"},
        {AudioError::DRIVER,   "BASS_ERROR_DRIVER"},
        {AudioError::HANDLE,   "BASS_ERROR_HANDLE"},
        {AudioError::FORMAT,   "BASS_ERROR_FORMAT"},
        {AudioError::INIT,     "BASS_ERROR_INIT"},
        {AudioError::START,    "BASS_ERROR_START"},
        {AudioError::ALREADY,  "BASS_ERROR_ALREADY"},
        {AudioError::NOCHAN,   "BASS_ERROR_NOCHAN"},
        {AudioError::ILLPARAM, "BASS_ERROR_ILLPARAM"},
        {AudioError::DEVICE,   "BASS_ERROR_DEVICE"},
        {AudioError::FILEFORM, "BASS_ERROR_FILEFORM"},
        {AudioError::UNKNOWN,  "BASS_ERROR_UNKNOWN"},
    };
    for (const Name& n : NAMES)
        if (n.code == code)
            return n.name;
    return nullptr;
}
