/*
 * Draws captions, drive letters and capacity labels through real OpenGL and compares the pixels
 * read back with a picture computed from GlyphCovers. The fixture makes a context current, Render
 * draws into an offscreen framebuffer, and ExpectPicture asks Expected for the colour at each
 * pixel's centre. One View supplies both the projection for drawing and the coordinates for the
 * comparison, so the two pictures share scale and row order.
 */
#include <gtest/gtest.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "scene/glyph_coverage.h"
#include "scene/glyph_text.h"

namespace kalvo {
namespace {

using Rgba = std::array<int, 4>;
constexpr Rgba kBlank{0, 0, 0, 0};

// A glyph where the expected picture has it: centred at (x, y), scaled by `scale` across.
struct Placed {
    int code;
    double x, y, scale;
    Rgba colour;
};

// An orthographic view along -z of the rectangle from (left, bottom), `pixelsPerUnit` pixels a unit.
struct View {
    double left, bottom;
    int width, height;
    double pixelsPerUnit;

    // Takes the pixel's centre, where OpenGL decides coverage too: with left -1.7 and 100 pixels a
    // unit, column 170 lies at -1.7 + 1.705 = 0.005.
    double X(int column) const { return left + (column + 0.5) / pixelsPerUnit; }
    double Y(int row) const { return bottom + (row + 0.5) / pixelsPerUnit; }
};

class GlyphTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSurfaceFormat format;
        format.setProfile(QSurfaceFormat::CompatibilityProfile);
        format.setDepthBufferSize(24);
        m_context.setFormat(format);
        ASSERT_TRUE(m_context.create());
        // The surface follows the format the context really got, which may differ from the one
        // requested, so that makeCurrent accepts the pair.
        m_surface.setFormat(m_context.format());
        m_surface.create();
        ASSERT_TRUE(m_context.makeCurrent(&m_surface));
    }
    // Lets go of the surface while it still exists: m_surface is destroyed before m_context.
    void TearDown() override { m_context.doneCurrent(); }

    // The pixels `draw` leaves in `view`, bottom row first.
    std::vector<Rgba> Render(const View& view, const std::function<void()>& draw) {
        QOpenGLFramebufferObject target(view.width, view.height, QOpenGLFramebufferObject::Depth);
        EXPECT_TRUE(target.bind());
        glViewport(0, 0, view.width, view.height);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The same mapping as View::X and View::Y, so column and row numbers mean the same place
        // in both pictures.
        glOrtho(view.left, view.left + view.width / view.pixelsPerUnit, view.bottom,
                view.bottom + view.height / view.pixelsPerUnit, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        draw();
        std::vector<uint8_t> bytes(static_cast<size_t>(view.width) * view.height * 4);
        // Has to run before release(), while the target is still the framebuffer being read. Four
        // bytes a pixel keep rows free of padding under the default pack alignment.
        glReadPixels(0, 0, view.width, view.height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        target.release();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::vector<Rgba> pixels;
        for (size_t i = 0; i < bytes.size(); i += 4) pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
        return pixels;
    }

    QOpenGLContext m_context;
    QOffscreenSurface m_surface;
};

Rgba Expected(const View& view, const std::vector<Placed>& glyphs, int column, int row) {
    // Dividing by the scale brings the pixel into the glyph's own coordinates. Where glyphs
    // overlap, the first in the list wins.
    for (const Placed& g : glyphs)
        if (GlyphCovers(g.code, (view.X(column) - g.x) / g.scale, (view.Y(row) - g.y) / g.scale)) return g.colour;
    return kBlank;
}

bool Near(const Rgba& a, const Rgba& b) {
    // Two steps of slack a channel absorb rounding: an alpha of 0.5 is 127.5 of 255 and may be
    // stored as 127 or 128.
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > 2) return false;
    return true;
}

// Every pixel shows what the glyph data put there, up to a few pixels on an edge that rasterisation
// rounds the other way.
void ExpectPicture(const View& view, const std::vector<Rgba>& pixels, const std::vector<Placed>& glyphs) {
    int drawn = 0, wrong = 0;
    for (int row = 0; row < view.height; ++row)
        for (int column = 0; column < view.width; ++column) {
            const Rgba expected = Expected(view, glyphs, column, row);
            drawn += expected != kBlank;
            wrong += !Near(pixels[static_cast<size_t>(row) * view.width + column], expected);
        }
    // Without this, an expected picture with no glyphs would pass against an empty frame.
    EXPECT_GT(drawn, 200);
    // One pixel in a hundred, rounded down: 5000 glyph pixels allow 50 wrong ones.
    EXPECT_LE(wrong, drawn / 100) << "of " << drawn << " glyph pixels";
}

// Cell i of n characters is centred at i - n / 2: "E:" puts E at -1 and the colon at 0, a lone "8"
// sits at -0.5. In "Ea" the a has no glyph but still takes a cell, so E stays at -1.
TEST_F(GlyphTextTest, CaptionCellsAreOneUnitApartAroundTheOriginAndBytesWithoutGlyphsStayEmpty) {
    constexpr Rgba kWhite{255, 255, 255, 128};
    const struct {
        std::string text;
        std::vector<Placed> glyphs;
    } rows[] = {
        {"E:", {{'E', -1, 0, 1, kWhite}, {':', 0, 0, 1, kWhite}}},
        {"Ea", {{'E', -1, 0, 1, kWhite}}},
        {" _", {{'_', 0, 0, 1, kWhite}}},
        {"8", {{'8', -0.5, 0, 1, kWhite}}},
    };
    const View view{-1.7, -0.8, 240, 160, 100};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        GlyphText text;
        const auto draw = [&] { text.DrawCaptionLine(row.text, 0.5); };
        const std::vector<Rgba> first = Render(view, draw);
        ExpectPicture(view, first, row.glyphs);
        // Compared exactly, without Near's slack, on the same GlyphText, so anything it keeps from
        // the first frame must not alter the second.
        EXPECT_EQ(Render(view, draw), first) << "a second frame draws what the first did";
    }
}

// Both calls share one frame, so neither may disturb the other's place or colour. Red stays 255 at
// alpha 128; blending by source alpha over the cleared frame would leave it near 128.
TEST_F(GlyphTextTest, DriveLetterAndColonInYellowAboveTheLabelInHalfRed) {
    constexpr Rgba kYellow{255, 255, 0, 255};
    constexpr Rgba kRed{255, 0, 0, 128};
    const View view{-0.5, -0.45, 200, 250, 200};
    GlyphText text;
    const std::vector<Rgba> pixels = Render(view, [&] {
        text.DrawDriveLetter('F');
        text.DrawCapacityLabel("32G");
    });
    ExpectPicture(view, pixels,
                  {{'F', -0.15, 0.4, 0.5, kYellow},
                   {':', 0.15, 0.4, 0.5, kYellow},
                   {'3', -0.175, -0.2, 0.25, kRed},
                   {'2', 0, -0.2, 0.25, kRed},
                   {'G', 0.175, -0.2, 0.25, kRed}});
}

}  // namespace
}  // namespace kalvo
