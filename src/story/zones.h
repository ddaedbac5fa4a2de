#pragma once

namespace vorn2 {

struct Engine;

// The first live zone under the pointer, its flags set; NO_ZONE when none.
int zone_hit(Engine& e);
// Introduces the persons of the meeting zone; the first one's portrait drawn.
void meet_persons(Engine& e);
// The person before or after person p that has something to say, its
// portrait drawn; p itself when there is none.
int previous_person(Engine& e, int p);
int next_person(Engine& e, int p);

}  // namespace vorn2
