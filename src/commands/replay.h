#pragma once

namespace vorn2 {

struct Engine;

// The replay key: back to the checkpoint and replay the record, if any.
void start_replay(Engine& e);
// The choose step: records the pointer cell, or hands out the next recorded one.
void record_choice(Engine& e);
void hand_out_recorded_choice(Engine& e);
void replay_pause(Engine& e);

}  // namespace vorn2
