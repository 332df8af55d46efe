/*
 * Turns a list of JSON shapes into one SVG document. Each shape adds an element to the body, in
 * list order, so later shapes cover earlier ones. Gradients and clip paths gather in a separate
 * stream at the same time and are joined ahead of the body at the end. Lines and rings are written
 * directly as strokes; the other types share one outline builder, which serves both for painting
 * and for clipping.
 */
#include "icon_gen/svg_writer.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::string Num(double v) {
    std::ostringstream out;
    out << std::round(v * 1000) / 1000;
    return out.str();
}

std::string Point(const nlohmann::json& p) { return Num(p.at(0).get<double>()) + "," + Num(p.at(1).get<double>()); }

// The shape's outline as an SVG element with the given paint attributes.
std::string Element(const nlohmann::json& s, const std::string& paint) {
    std::string type = s.at("type");
    if (type == "circle") {
        const auto& c = s.at("center");
        return "<circle cx=\"" + Num(c.at(0)) + "\" cy=\"" + Num(c.at(1)) + "\" r=\"" + Num(s.at("radius")) + "\" " +
               paint + "/>";
    }
    if (type == "ellipse") {
        const auto& c = s.at("center");
        const auto& r = s.at("radii");
        return "<ellipse cx=\"" + Num(c.at(0)) + "\" cy=\"" + Num(c.at(1)) + "\" rx=\"" + Num(r.at(0)) + "\" ry=\"" +
               Num(r.at(1)) + "\" " + paint + "/>";
    }
    if (type == "rect") {
        const auto& a = s.at("rect");
        double r = s.value("radius", 0.0);
        return "<rect x=\"" + Num(a.at(0)) + "\" y=\"" + Num(a.at(1)) + "\" width=\"" + Num(a.at(2)) + "\" height=\"" +
               Num(a.at(3)) + "\" rx=\"" + Num(r) + "\" " + paint + "/>";
    }
    if (type == "polygon" || type == "star") {
        std::string points;
        if (type == "polygon") {
            for (const auto& p : s.at("points")) points += Point(p) + " ";
        } else {
            const auto& c = s.at("center");
            double cx = c.at(0), cy = c.at(1), outer = s.at("outer"), inner = s.at("inner");
            // For a star "points" is a count, while for a polygon it is the list of corners.
            int n = s.value("points", 5);
            double rot = s.value("rotation", 0.0) * kPi / 180;
            for (int i = 0; i < n * 2; ++i) {
                // Corners alternate between the outer and inner radius, starting straight up
                // because y grows downwards. With n = 5 the step is 36 degrees: corner 0 is outer
                // at -90, corner 1 inner at -54.
                double a = rot - kPi / 2 + kPi * i / n, r = i % 2 ? inner : outer;
                points += Num(cx + r * std::cos(a)) + "," + Num(cy + r * std::sin(a)) + " ";
            }
        }
        return "<polygon points=\"" + points + "\" " + paint + "/>";
    }
    // Lines and rings never get here, as ShapesToSvg writes them itself.
    throw std::runtime_error("the scalable icon cannot draw \"" + type + "\"");
}

}  // namespace

std::string ShapesToSvg(const nlohmann::json& shapes, double width, double height) {
    std::ostringstream svg, defs, body;
    int id = 0;
    for (const auto& s : shapes) {
        std::string type = s.at("type");
        std::string opacity = s.contains("opacity") ? " opacity=\"" + Num(s["opacity"]) + "\"" : "";
        if (type == "line") {
            body << "<line x1=\"" << Num(s.at("from").at(0)) << "\" y1=\"" << Num(s.at("from").at(1)) << "\" x2=\""
                 << Num(s.at("to").at(0)) << "\" y2=\"" << Num(s.at("to").at(1)) << "\" stroke=\""
                 << s.value("fill", std::string("#000000")) << "\" stroke-width=\"" << Num(s.value("width", 4.0))
                 << "\" stroke-linecap=\"round\"" << opacity << "/>\n";
            continue;
        }
        // SVG centres a stroke on its path, so radius 100 with width 20 covers 90 to 110.
        if (type == "ring") {
            const auto& c = s.at("center");
            body << "<circle cx=\"" << Num(c.at(0)) << "\" cy=\"" << Num(c.at(1)) << "\" r=\"" << Num(s.at("radius"))
                 << "\" fill=\"none\" stroke=\"" << s.value("fill", std::string("#000000")) << "\" stroke-width=\""
                 << Num(s.value("width", 4.0)) << "\"" << opacity << "/>\n";
            continue;
        }
        // A gradient wins over a plain fill; with neither, the inside stays unpainted.
        std::string fill = "none";
        if (s.contains("gradient")) {
            const auto& g = s["gradient"];
            // Gradients and clip paths draw on one counter, so an outlined gradient shape that
            // comes first gets g1 and c2.
            std::string name = "g" + std::to_string(++id);
            // The gradient runs down the document in recipe units, not across the shape's own box,
            // so shapes with the same top and bottom share one continuous ramp.
            defs << "<linearGradient id=\"" << name << "\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\""
                 << Num(g.value("top", 0.0)) << "\" x2=\"0\" y2=\"" << Num(g.value("bottom", height)) << "\">"
                 << "<stop offset=\"0\" stop-color=\"" << g.at("from").get<std::string>() << "\"/><stop offset=\"1\" "
                 << "stop-color=\"" << g.at("to").get<std::string>() << "\"/></linearGradient>\n";
            fill = "url(#" + name + ")";
        } else if (s.contains("fill")) {
            fill = s["fill"].get<std::string>();
        }
        if (!s.contains("outline")) {
            body << Element(s, "fill=\"" + fill + "\"" + opacity) << "\n";
            continue;
        }
        // A stroke twice the outline's width, clipped to the shape, leaves the outline inside it.
        std::string clip = "c" + std::to_string(++id);
        // The clip needs only the geometry, hence the empty paint.
        defs << "<clipPath id=\"" << clip << "\">" << Element(s, "") << "</clipPath>\n";
        double w = s["outline"].value("width", 4.0);
        // With an outline of 4 the stroke is 8 wide: 4 inside the edge, which stay, and 4 outside,
        // which the clip removes.
        body << Element(s, "fill=\"" + fill + "\" stroke=\"" + s["outline"].at("color").get<std::string>() +
                               "\" stroke-width=\"" + Num(2 * w) + "\" clip-path=\"url(#" + clip + ")\"" + opacity)
             << "\n";
    }
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(width) << "\" height=\"" << Num(height)
        << "\" viewBox=\"0 0 " << Num(width) << " " << Num(height) << "\">\n<defs>\n"
        << defs.str() << "</defs>\n" << body.str() << "</svg>\n";
    return svg.str();
}

}  // namespace content
