#include "shell/DesignerProtocol.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace bv {

std::string DesignerProtocol::socketPath(std::string_view runtimeDir, std::string_view tempDir, unsigned uid) {
    std::string dir(runtimeDir);
    std::string name(kSocketName);
    if (dir.empty()) {
        dir = tempDir.empty() ? std::string("/tmp") : std::string(tempDir);
        name += "-" + std::to_string(uid);
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + "/" + name;
}

std::string DesignerProtocol::socketPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    const std::string temp = std::filesystem::temp_directory_path(ec).string();
    return socketPath(runtime ? runtime : "", ec ? std::string("/tmp") : temp, static_cast<unsigned>(getuid()));
}

std::size_t DesignerProtocol::characters(std::string_view text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::optional<std::string> DesignerProtocol::pathRequest(std::string_view path) {
    if (path.empty() || characters(path) > kMaxPath || path.find_first_of("\r\n") != std::string_view::npos)
        return std::nullopt;
    return "PATH " + std::string(path);
}

std::optional<DesignerRequest> DesignerProtocol::parse(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "FRONT") return DesignerRequest{DesignerRequest::Kind::Front, {}};
    if (line == "QUERY") return DesignerRequest{DesignerRequest::Kind::Query, {}};
    if (line.rfind("PATH ", 0) == 0 && line.size() > 5 && characters(line.substr(5)) <= kMaxPath)
        return DesignerRequest{DesignerRequest::Kind::Path, std::string(line.substr(5))};
    return std::nullopt;
}

std::string_view DesignerProtocol::answerTo(const DesignerRequest& request) {
    return request.kind == DesignerRequest::Kind::Query ? kQueryAnswer : kOk;
}

}  // namespace bv
