/*
 * Each set draws a fresh random key, so the stored bytes change even when the value does not.
 */
#include "app/MaskedInt.h"
#include "app/Global.h"

void MaskedInt::set(int32_t value)
{
    key = randomWord();
    masked = static_cast<uint32_t>(value) ^ key;
}
