// capture.h - reading the captured standard output of an example program in a checker test.
#ifndef QX_TEST_CAPTURE_H
#define QX_TEST_CAPTURE_H

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qx_test {

// The whole output of capture <name> (see qx_capture_output in tests/CMakeLists.txt).
inline std::string read_capture(const std::string& name) {
    std::ifstream in(std::string(QX_CAPTURE_DIR) + "/" + name + ".out", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The output split at '\n'; a final newline does not add an empty line.
inline std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace qx_test

#endif
