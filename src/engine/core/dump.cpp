/*
 * Turns components into JSON through their type's dump function, then flattens that into text.
 * DumpTree builds on DumpText, which builds on DumpComponent.
 */
#include "engine/core/dump.h"

#include "engine/core/field_io.h"
#include "engine/core/type_info.h"

namespace engine {

Json DumpComponent(const Component& c) {
    Json out = Json::object();
    c.Type().dump(c, out);
    return out;
}

std::string DumpText(const Component& c) {
    std::string text;
    Json fields = DumpComponent(c);
    // A Json object iterates in key order, so lines come out sorted by field name, not in
    // declaration order.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        text += c.Type().name + "." + it.key() + " = " + it.value().dump() + "\n";
    return text;
}

std::string DumpTree(const Object& root) {
    std::string text;
    for (size_t i = 0; i < root.ComponentCount(); ++i) {
        const Component* c = root.ComponentAt(i);
        if (!c->Alive()) continue;
        std::string body = DumpText(*c);
        size_t start = 0;
        while (start < body.size()) {
            size_t end = body.find('\n', start);
            text += root.Path() + ": " + body.substr(start, end - start) + "\n";
            // Each line of the body ends in a newline, so the search above finds one.
            start = end + 1;
        }
    }
    for (size_t i = 0; i < root.ChildCount(); ++i) text += DumpTree(*root.Child(i));
    return text;
}

}  // namespace engine
