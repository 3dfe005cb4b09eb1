#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_lock.h"
#include "core/records.h"

namespace lumora {

enum class Dir { resources, documents };

// The local store: data files by bare name in a read-only resource directory (the seed copies)
// and a writable documents directory. Every whole-file write is atomic (see write_file_atomic).
class Utility {
 public:
  Utility(std::filesystem::path resource_dir, std::filesystem::path documents_dir);

  // Seeds one data file: copies the resource copy into the documents directory unless a
  // documents entry of that name exists (whatever it holds, even nothing). A missing seed copy
  // logs one line and creates nothing.
  void setup_FILE(std::string_view name);

  // The whole content of the named file, or nothing when it cannot be opened. The text keeps
  // spare capacity for the JSON parser (JsonDecoder parses it in place).
  std::optional<std::string> jsonFile(std::string_view name, Dir which = Dir::resources) const;

  // Writes `favs` encoded as the whole new content of the named file. The resource directory
  // is read-only and a held file is never replaced: writing either is refused (false).
  bool savedata(std::string_view name, Dir which, const std::vector<FavouriteRecord>& favs);

  // Writes already encoded JSON as the whole new content of the named documents file; false
  // when it could not be written or the file is held.
  bool save_list(std::string_view name, std::string_view json_text);

  // Holds a documents file: no write replaces it for the rest of the run, or until set_aside
  // or keep_copy_aside has kept its bytes. For a file whose content could not be read or kept
  // aside, so that a rewrite cannot lose it.
  void hold(std::string_view name);
  bool is_held(std::string_view name) const;

  // Removes what writes of the named documents files left behind when the app was killed
  // mid-write (their temporary files); one log line for each file that had any.
  void remove_stale_temporaries(std::span<const std::string_view> names);

  // Whether the documents directory has an entry (file, directory, link) of that name.
  bool has_document(std::string_view name) const;

  // Moves an unreadable documents file out of the way, to "<name>.unreadable-<n>" with the
  // first n not yet taken, so nothing rewrites it. Returns the new path.
  std::optional<std::filesystem::path> set_aside(std::string_view name);

  // Keeps a copy of a documents file under the next "<name>.unreadable-<n>", unless the newest
  // such copy already holds the same bytes. For a file that is read only in part.
  std::optional<std::filesystem::path> keep_copy_aside(std::string_view name);

  // Marks the documents directory as used by this store for its life; true when another
  // process (a second instance of the app) uses it too. Once per store.
  bool claim_documents();

  // How written documents are made to last where a write alone does not do it (the browser:
  // IndexedDB): called after every write with what to run once everything written so far is
  // stored (true) or cannot be (false). Empty, the default: a write is stored when it returns.
  using StoreStep = std::function<void(std::function<void(bool stored)> done)>;
  void set_store_step(StoreStep step) { store_step_ = std::move(step); }
  // Runs done(stored) once what has been written so far is stored for good: at once, with
  // `written`, without a store step; else when the step ends (false when it failed). So a
  // message of success shows only once the data is safe.
  void after_stored(bool written, std::function<void(bool stored)> done);

  const std::filesystem::path& resource_dir() const { return resource_dir_; }
  const std::filesystem::path& documents_dir() const { return documents_dir_; }
  // The path of a bare file name; nothing for a name that is not one (empty, "..", a '/').
  std::optional<std::filesystem::path> path_of(std::string_view name, Dir which) const;

 private:
  bool refuse_if_held(std::string_view name) const;
  // write_file_atomic, then the store step (when there is one).
  bool write_document(const std::filesystem::path& target, std::string_view bytes);

  std::filesystem::path resource_dir_;
  std::filesystem::path documents_dir_;
  std::set<std::string, std::less<>> held_;
  std::shared_ptr<DirectoryUse> documents_use_;
  StoreStep store_step_;
};

}  // namespace lumora
