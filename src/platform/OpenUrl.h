#pragma once

#include <string>
#include <vector>

// Hands the address to the desktop's default browser. A desktop without one
// reports nothing; the program goes on.
void OpenUrl(const std::string& url);

// While alive, addresses are recorded instead of opened.
class RecordedUrls {
public:
    RecordedUrls();
    ~RecordedUrls();
    RecordedUrls(const RecordedUrls&) = delete;
    RecordedUrls& operator=(const RecordedUrls&) = delete;

    const std::vector<std::string>& Opened() const { return mOpened; }
    void Add(const std::string& url) { mOpened.push_back(url); }

private:
    std::vector<std::string> mOpened;
    RecordedUrls* mPrevious;
};
