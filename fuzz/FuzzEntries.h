#pragma once

// Entry points that feed one input of outside bytes to a reader of the program and check what
// that reader promises. The libFuzzer targets call them, and so does the replay test of the
// normal suite, which runs every stored corpus and regression input through the same function.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace tav::fuzz {

// A promise of the code under test did not hold for the input.
class BrokenPromise : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

using Input = std::span<const std::uint8_t>;
using Entry = void (*)(Input);

// Any bytes as the score file: the load ends with the file's records or a fresh empty table,
// the file on disk agrees, and a loaded table saved and loaded again keeps its records.
void ScoreFileEntry(Input bytes);
// Any bytes as a record: ParseRecord splits or refuses exactly as the record format says, and a
// record composed from what it returns reads back the same.
void RecordEntry(Input bytes);
// Any UTF-16 text typed as a player's name: what the name editor lets through is stored as
// Windows-1251 bytes the score file can hold and shows again as typed.
void TypedNameEntry(Input bytes);
// Any bytes as the settings file, and the first four bytes as a stored AIMode: the settings keep
// AIMode within -2 to 9, and every int decodes to a level and a score group 0 to 9.
void SettingsEntry(Input bytes);

struct NamedEntry {
  const char* name;  // the folder of its inputs under corpus/ and regressions/
  Entry entry;
};
inline constexpr NamedEntry kEntries[] = {{"score_file", ScoreFileEntry},
                                          {"record", RecordEntry},
                                          {"typed_name", TypedNameEntry},
                                          {"settings", SettingsEntry}};

// Throws BrokenPromise with `promise` when `kept` is false.
void Require(bool kept, const std::string& promise);

// A folder of this process for the files an entry writes; removed when the process ends.
const std::string& WorkFolder();

}  // namespace tav::fuzz
