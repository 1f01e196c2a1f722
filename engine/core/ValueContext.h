#pragma once
// The contexts that value reading, writing and cloning run in: where in the data we are (for error
// messages), how references are resolved and written, and how references are remapped by a copy.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace eng {

class Object;

class JsonReadContext {
public:
    virtual ~JsonReadContext() = default;

    // Records one error at the current path; reading goes on so that every error is reported.
    void Error(std::string_view message);
    bool HasErrors() const { return !errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }

    std::string Path() const;
    void PushField(std::string_view name) { path_.push_back(std::string(name)); }
    void PushIndex(std::size_t index) { path_.push_back("[" + std::to_string(index) + "]"); }
    void Pop() { path_.pop_back(); }

    // Report keys that name no field (content); plain records ignore them.
    bool strictKeys = false;
    // Read State fields of records too (a copy of a whole record, not authored data).
    bool allFields = false;

    // Resolves a reference text to an object that `accept` takes (it returns the object as wanted or
    // null). The default context has no objects to refer to.
    using Accept = Object* (*)(Object*);
    virtual Object* ResolveReference(std::string_view text, Accept accept);

private:
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
};

class JsonWriteContext {
public:
    virtual ~JsonWriteContext() = default;
    bool allFields = false;
    // Set when a number had no JSON form (NaN or infinite) and was written as null.
    bool nonFinite = false;
    // How a reference is written; plain data has no references and writes null.
    virtual Json WriteReference(const Object* object);
};

class CloneContext {
public:
    virtual ~CloneContext() = default;
    // The copy of an object of the copied tree, or the object itself when it lies outside the tree.
    virtual Object* Remap(Object* object) { return object; }
};

// Scoped path entry for messages.
class PathScope {
public:
    PathScope(JsonReadContext& ctx, std::string_view field) : ctx_(ctx) { ctx_.PushField(field); }
    PathScope(JsonReadContext& ctx, std::size_t index) : ctx_(ctx) { ctx_.PushIndex(index); }
    ~PathScope() { ctx_.Pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    JsonReadContext& ctx_;
};

} // namespace eng
