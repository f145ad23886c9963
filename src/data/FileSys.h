#pragma once

#include <string>

// The file-system questions and actions the windows ask of one shared object.
// Paths are native; no call throws.
class FileSystemObject {
public:
    bool FolderExists(const std::string& path) const;
    bool FileExists(const std::string& path) const;
    // Creates the folder and any missing parents. False, with `error` saying
    // why, when it cannot be created; an existing folder is success.
    bool CreateFolder(const std::string& path, std::string& error) const;
    // False when the file did not exist or could not be deleted.
    bool DeleteFile(const std::string& path) const;
    // "C/d/name.ext" gives "name"; "" for "".
    std::string GetBaseName(const std::string& path) const;
    // The folder part without a trailing separator; "" when there is none.
    std::string GetParentFolderName(const std::string& path) const;
    // The extension without its dot, letter case kept; "" when there is none.
    std::string GetExtensionName(const std::string& path) const;
};

// The shared object, created on first use.
FileSystemObject& FileSys();
