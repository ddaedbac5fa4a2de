#pragma once

namespace vorn2 {

struct Engine;

// The screens behind the command keys of wait_for_choice.
// Back to the checkpoint: the scene, the talk position, the last text and picture again.
void undo_to_checkpoint(Engine& e);
// "Confirmez par O": O (or o) ends the program; any other key redraws the scene.
void quit_prompt(Engine& e);
// The slot prompt, the save, and "C'est fait." until a key.
void save_prompt(Engine& e);
// The slot prompt and the restore; true when the restored game is of another chapter.
bool restore_prompt(Engine& e);

}  // namespace vorn2
