#include "client/render/GlProgram.h"

#include "client/web/GlApi.h"

#include "client/render/ShaderSource.h"

namespace zt {
namespace {

unsigned compile(GLenum type, const char* body, std::string& error) {
    const unsigned s = glCreateShader(type);
    const char* parts[] = {ShaderSource::version(), body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok && error.empty()) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader did not compile: " + log;
    }
    return s;
}

} // namespace

GlProgram::GlProgram(const char* vertexBody, const char* fragmentBody) {
    const unsigned vs = compile(GL_VERTEX_SHADER, vertexBody, error_);
    const unsigned fs = compile(GL_FRAGMENT_SHADER, fragmentBody, error_);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (!linked && error_.empty()) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error_ = std::string("shader program did not link: ") + log;
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

int GlProgram::uniform(const char* name) const { return glGetUniformLocation(id_, name); }

void GlProgram::use() const { glUseProgram(id_); }

} // namespace zt
