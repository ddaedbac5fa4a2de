#pragma once
#include <string>
#include <vector>

#include "authoring/engine_session.h"
#include "authoring/verbatim.h"

namespace vorn2::studio {

// A text file as the engine's loaders index it: each message's bytes
// (without its end code), and the bytes after the last message kept.
struct TextFileContents {
  std::vector<authoring::Bytes> messages;
  authoring::Bytes after;
};

// The common texts ("pretext.bin"): messages 1 to 11 of the engine's index.
// `file` is the whole file as stored.
TextFileContents read_common_texts(authoring::EngineSession& s, const authoring::Bytes& file);
// The texts of chapter `chapter`, messages 12 on (111 at most), once the
// common texts are loaded.
TextFileContents read_chapter_texts(authoring::EngineSession& s, int chapter, const authoring::Bytes& file);

// The source lines of a message that encode_message turns back into exactly
// its bytes: the font's characters as they are, the codes as {at}, {colour}
// and line breaks where they can be, and {byte N} for anything else.
std::vector<std::string> message_lines(const authoring::Bytes& message);

// A text source file holding `messages` under `names`, after `comment` lines.
std::string text_source(const std::vector<authoring::Bytes>& messages, const std::vector<std::string>& names,
                        const std::string& comment);

}  // namespace vorn2::studio
