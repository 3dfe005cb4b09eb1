/*
 * Turns bare file names into paths under a resource and a documents directory, and seeds, reads,
 * rewrites or moves aside the files there. Methods that touch a single named file go through
 * path_of and give up when it yields nothing; new content goes through write_document, which also
 * starts the store step if one is set. The set held_ links the methods: hold adds a name, savedata
 * and save_list refuse it while it is there, and set_aside or a newly written copy in
 * keep_copy_aside takes it out.
 */
#include "core/utility.h"

#include <cstdio>
#include <system_error>

#include "core/file_io.h"
#include "core/json_codec.h"
#include "log/log.h"

namespace lumora {
namespace fs = std::filesystem;

namespace {

// A slash could lead out of the directory, and an absolute name such as "/tmp/x" would replace it
// altogether when joined with the path's / operator. An embedded NUL would cut the name short in a
// call that takes a C string.
bool is_bare_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Whether anything (file, directory, dangling link) goes by this path.
bool entry_exists(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

fs::path aside_path(const fs::path& p, int n) {
  return fs::path(p.string() + ".unreadable-" + std::to_string(n));
}

}  // namespace

Utility::Utility(fs::path resource_dir, fs::path documents_dir)
    : resource_dir_(std::move(resource_dir)), documents_dir_(std::move(documents_dir)) {}

std::optional<fs::path> Utility::path_of(std::string_view name, Dir which) const {
  if (!is_bare_name(name)) {
    log_warning("Not a data file name: \"" + std::string(name) + "\"");
    return std::nullopt;
  }
  return (which == Dir::resources ? resource_dir_ : documents_dir_) / fs::path(name);
}

void Utility::setup_FILE(std::string_view name) {
  const auto target = path_of(name, Dir::documents);
  const auto seed = path_of(name, Dir::resources);
  if (!target || !seed) return;
  // An existing copy stays whatever it holds; testing for the entry rather than opening it
  // means a file that cannot be read is not overwritten either.
  if (entry_exists(*target)) return;
  const std::optional<std::string> bytes = read_whole_file(*seed);
  if (!bytes) {
    log_warning("No seed copy of " + std::string(name) + " in " + resource_dir_.string());
    return;
  }
  write_document(*target, *bytes);
}

std::optional<std::string> Utility::jsonFile(std::string_view name, Dir which) const {
  const auto p = path_of(name, which);
  if (!p) return std::nullopt;
  return read_whole_file(*p, json_padding());
}

bool Utility::write_document(const fs::path& target, std::string_view bytes) {
  if (!write_file_atomic(target, bytes)) return false;
  // The empty callback means nothing waits for the step here: true says the file was written, not
  // that the step has succeeded.
  if (store_step_) store_step_({});
  return true;
}

void Utility::after_stored(bool written, std::function<void(bool stored)> done) {
  if (!store_step_) {
    if (done) done(written);
    return;
  }
  // The step runs even after a failed write, and both results must be true: written false with
  // stored true still gives done(false).
  store_step_([written, done = std::move(done)](bool stored) {
    if (done) done(written && stored);
  });
}

bool Utility::savedata(std::string_view name, Dir which,
                       const std::vector<FavouriteRecord>& favs) {
  if (which == Dir::resources) {
    log_warning("Refused to write " + std::string(name) + " into the resource directory");
    return false;
  }
  if (refuse_if_held(name)) return false;
  const auto p = path_of(name, which);
  return p && write_document(*p, encode_favourites(favs));
}

bool Utility::save_list(std::string_view name, std::string_view json_text) {
  if (refuse_if_held(name)) return false;
  const auto p = path_of(name, Dir::documents);
  return p && write_document(*p, json_text);
}

bool Utility::claim_documents() {
  // Made on the first call and kept in the member; later calls ask the same object again.
  if (!documents_use_) documents_use_ = std::make_shared<DirectoryUse>(documents_dir_);
  return documents_use_->shared_with_another();
}

void Utility::hold(std::string_view name) {
  held_.emplace(name);
}

bool Utility::is_held(std::string_view name) const {
  return held_.find(name) != held_.end();
}

bool Utility::refuse_if_held(std::string_view name) const {
  if (!is_held(name)) return false;
  log_warning("Not writing " + std::string(name) + ": the file there could not be kept aside");
  return true;
}

void Utility::remove_stale_temporaries(std::span<const std::string_view> names) {
  // The qualifier is needed because the member of the same name hides the free function. The
  // counts are matched to names by index.
  const std::vector<int> removed = lumora::remove_stale_temporaries(documents_dir(), names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (removed[i] > 0) {
      log_warning("Removed " + std::to_string(removed[i]) + " unfinished write(s) of " +
                  std::string(names[i]));
    }
  }
}

bool Utility::has_document(std::string_view name) const {
  const auto p = path_of(name, Dir::documents);
  return p && entry_exists(*p);
}

std::optional<fs::path> Utility::set_aside(std::string_view name) {
  const auto p = path_of(name, Dir::documents);
  if (!p) return std::nullopt;
  for (int n = 1; n < 10000; ++n) {
    const fs::path aside = aside_path(*p, n);
    // rename would silently replace an existing file, so a taken number is skipped first: with 1
    // and 2 taken, n reaches 3.
    if (entry_exists(aside)) continue;
    // Renaming does not open the file, so one whose content cannot be read can still be moved.
    if (std::rename(p->c_str(), aside.c_str()) != 0) {
      log_warning("Could not set " + p->string() + " aside as " + aside.string());
      return std::nullopt;
    }
    held_.erase(std::string(name));  // its bytes are safe aside: the name may be written again
    return aside;
  }
  log_warning("Could not set " + p->string() + " aside: every spare name is taken");
  return std::nullopt;
}

std::optional<fs::path> Utility::keep_copy_aside(std::string_view name) {
  const auto p = path_of(name, Dir::documents);
  if (!p) return std::nullopt;
  const std::optional<std::string> bytes = read_whole_file(*p);
  if (!bytes) return std::nullopt;
  int n = 1;
  while (n < 10000 && entry_exists(aside_path(*p, n))) ++n;
  // The loop stopped at the first free number, so n - 1 is the copy just before it. With 1 and 2
  // taken, n is 3 and copy 2 is compared; equal bytes return it, so an unchanged file does not
  // gain a copy at every start.
  if (n > 1) {
    const fs::path newest = aside_path(*p, n - 1);
    if (read_whole_file(newest) == bytes) return newest;
  }
  // Tested after the comparison, so a matching copy 9999 still counts when no number is free.
  if (n >= 10000) {
    log_warning("Could not keep a copy of " + p->string() + ": every spare name is taken");
    return std::nullopt;
  }
  const fs::path aside = aside_path(*p, n);
  if (!write_document(aside, *bytes)) return std::nullopt;
  held_.erase(std::string(name));
  return aside;
}

}  // namespace lumora
