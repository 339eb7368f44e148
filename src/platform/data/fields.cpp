/*
 * Turns a field kind into a noun phrase with its article, ready to be put into the sentence of a
 * message.
 */
#include "platform/data/fields.h"

namespace tf {

// The switch has no default label, so a compiler that warns about unhandled enumerators points
// here when FieldKind gains one. The results are string literals: they live as long as the program
// and must not be freed.
const char* fieldKindName(FieldKind k) {
    switch (k) {
        case FieldKind::Bool:
            return "a boolean";
        case FieldKind::Int:
            return "an integer";
        case FieldKind::Float:
            return "a number";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vec2:
            return "a vector of 2 numbers";
        case FieldKind::Vec3:
            return "a vector of 3 numbers";
        case FieldKind::Rect:
            return "a rectangle [x, y, width, height]";
        case FieldKind::Color:
            return "a colour [r, g, b] or [r, g, b, a] or \"#rrggbb[aa]\"";
        case FieldKind::LayerMask:
            return "a layer mask (a list of layer names)";
        case FieldKind::Enum:
            return "an enum name";
        case FieldKind::Picture:
            return "a picture name";
        case FieldKind::Sound:
            return "a sound name";
        case FieldKind::Object:
            return "an object reference";
        case FieldKind::Component:
            return "a component reference";
        case FieldKind::Template:
            return "a template file";
        case FieldKind::Binding:
            return "a handler binding";
        case FieldKind::Array:
            return "an array";
    }
    // Reached only by a value that is no enumerator, such as a bad cast; the result stays
    // non-null.
    return "?";
}

}  // namespace tf
