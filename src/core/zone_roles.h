#pragma once
#include <array>
#include <string_view>

#include "core/story_tables.h"

namespace vorn2 {

// What each of the twelve zones does when the player chooses it; the zone
// test gives NO_ZONE when no live zone lies under the pointer.
inline constexpr int NO_ZONE = 0;
inline constexpr int ZONE_PREVIOUS_CHOICE = 1;
inline constexpr int ZONE_NEXT_CHOICE = 2;
inline constexpr int ZONE_PREVIOUS_PERSON = 3;
inline constexpr int ZONE_NEXT_PERSON = 4;
inline constexpr int ZONE_TALK = 5;
inline constexpr int ZONE_CONFIRM = 6;
inline constexpr int ZONE_MEET = 7;
// Zones 8..12 show their picture.
inline constexpr int FIRST_PICTURE_ZONE = 8;
inline constexpr int LAST_PICTURE_ZONE = ZONE_COUNT;

// The roles by the names that story sources give them, zone n's at n - 1.
inline constexpr std::array<std::string_view, ZONE_COUNT> ZONE_ROLE_NAMES{
    "previous_choice", "next_choice", "previous_person", "next_person", "talk",     "confirm", "meet",
    "picture_1",       "picture_2",   "picture_3",       "picture_4",   "picture_5"};
inline std::string_view zone_role_name(int zone) { return ZONE_ROLE_NAMES[static_cast<std::size_t>(zone - 1)]; }

// The meeting zone is live while this flag is clear; choosing it sets the flag.
inline constexpr int MEET_USED_FLAG = 0;
// Picture zone z is live while this flag is set (flags 10..14).
inline constexpr int picture_zone_open_flag(int zone) { return zone + 2; }
// Choosing picture zone z sets this flag (flags 15..19).
inline constexpr int picture_zone_chosen_flag(int zone) { return zone + 7; }

}  // namespace vorn2
