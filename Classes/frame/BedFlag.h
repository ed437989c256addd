#pragma once

// A bed flag (room1_bed_1 and its sisters): whether the hospital record has a patient in that
// bed. A view of the record, never stored, so the two cannot disagree.
class BedFlag {
public:
    explicit constexpr BedFlag(int bed) noexcept : m_bed(bed) {}
    operator bool() const noexcept;

private:
    int m_bed; // room 1 bed 1, room 1 bed 2, room 2 bed 1, room 2 bed 2: 0 to 3
};
