#pragma once
#include <string>

namespace zt {

// A linked shader program from a vertex and a fragment body (the #version line is added).
// Needs a current GL context for its whole life.
class GlProgram {
public:
    GlProgram(const char* vertexBody, const char* fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Empty when the program compiled and linked; else what went wrong.
    const std::string& error() const { return error_; }
    unsigned id() const { return id_; }
    int uniform(const char* name) const;
    void use() const;

private:
    unsigned id_ = 0;
    std::string error_;
};

} // namespace zt
