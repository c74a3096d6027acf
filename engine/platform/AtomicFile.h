// Crash-safe replacement of a whole file. The new content goes to a temporary
// file in the same directory, is forced to the disk, and only then renamed
// over the old file; the directory is synced so the rename itself survives a
// power cut. At every moment the path names either the complete old content
// or the complete new content, never a mixture or an empty file.
#pragma once

#include <cstddef>
#include <string>

namespace qz {

// Replaces the content of `path` by `size` bytes at `data`. Returns false and
// leaves the old file untouched when any step fails (the temporary file is
// removed then). Each call makes its own temporary file "<path>.tmp-XXXXXX",
// created new and never through an existing name, so writers of one path
// never write into each other's file. A crash can leave one behind; it is
// never read.
bool writeFileAtomically(const std::string& path, const void* data, std::size_t size);
bool writeFileAtomically(const std::string& path, const std::string& content);

// Removes the temporary files that writes ended half-way (a kill, a power
// cut) left anywhere under `directory`, and returns how many went. Only safe
// while no write can be running on those files: at start, holding the
// InstanceLock of the directory, before any store is written. Links are
// neither followed nor removed.
int removeStaleTempFiles(const std::string& directory);

// Renames a file that could not be read to "<path>.unreadable" (or, when that
// is taken by an earlier one, "<path>.unreadable.1", ".2", ...), so that what
// it held is never lost to the file written in its place. True when the path
// is free afterwards (also when nothing was there).
bool moveFileAside(const std::string& path);
// The same name aside given as a second name of the file (a hard link), so
// that the file stays in its place until a write replaces it: at no moment
// is the path empty. False when nothing is there or no link could be made.
bool keepFileAside(const std::string& path);

}  // namespace qz
