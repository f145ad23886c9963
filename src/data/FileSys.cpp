/*
 * Answers file-system questions through std::filesystem's error_code overloads, so failures come
 * back as false or empty text rather than exceptions; FileSys hands out one shared instance.
 */
#include "FileSys.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool FileSystemObject::FolderExists(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool FileSystemObject::FileExists(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileSystemObject::CreateFolder(const std::string& path, std::string& error) const {
    std::error_code ec;
    if (FolderExists(path))
        return true;
    fs::create_directories(path, ec);
    if (!ec && FolderExists(path))
        return true;
    // The fallback message covers create_directories reporting no error while the path is still
    // not a folder.
    error = ec ? ec.message() : "a file of that name is in the way";
    return false;
}

bool FileSystemObject::DeleteFile(const std::string& path) const {
    std::error_code ec;
    // Only a regular file is removed; a folder gives false.
    return FileExists(path) && fs::remove(path, ec) && !ec;
}

std::string FileSystemObject::GetBaseName(const std::string& path) const {
    return fs::path(path).stem().string();
}

std::string FileSystemObject::GetParentFolderName(const std::string& path) const {
    return fs::path(path).parent_path().string();
}

std::string FileSystemObject::GetExtensionName(const std::string& path) const {
    std::string extension = fs::path(path).extension().string();
    // extension() keeps the dot and covers only the last extension: "a.tar.gz" gives "gz".
    return extension.empty() ? extension : extension.substr(1);
}

FileSystemObject& FileSys() {
    static FileSystemObject object;
    return object;
}
