/*
 * Reads bed flags live from the record; entry 0 counts as taken.
 */
#include "BedFlag.h"

#include "AppGlobals.h"

BedFlag::operator bool() const noexcept {
    return hospital::bedPatient[m_bed] >= 0;
}
