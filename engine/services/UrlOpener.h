#pragma once
// Opens web pages in the user's browser. Only http and https addresses are accepted; the
// platform hands the address to the system without a shell.
#include <functional>
#include <string>
#include <vector>

namespace lumen {

class UrlOpener {
public:
    using Backend = std::function<bool(const std::string& url)>;
    void SetBackend(Backend backend) { backend_ = std::move(backend); }

    /// Returns false (and logs a warning) for anything that is not a well-formed http(s) URL.
    bool Open(const std::string& url);
    static bool IsAllowed(const std::string& url);

    const std::vector<std::string>& Opened() const { return opened_; }

private:
    Backend backend_;
    std::vector<std::string> opened_;
};

}  // namespace lumen
