/*
 * Turns glyph meshes into C++ source text: a vertex array and an index list for each mesh,
 * numbered by its code, then four lookup tables that name those arrays or hold their lengths. The
 * helpers print to one open stream and leave error checking to WriteTables, which tests the stream
 * once at the end.
 */
#include "mkglyphs/table_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace mkglyphs {
namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

// Positions are already on the grid of a millionth; six decimals write them exactly.
void WriteVertices(std::FILE* out, int code, const std::vector<MeshVertex>& vertices) {
    std::fprintf(out, "const GlyphVertex kVertices%d[] = {\n", code);
    for (const MeshVertex& v : vertices)
        std::fprintf(out, "    {%.6f, %.6f, %.6f, %.9f, %.9f, %.9f},\n", v.x, v.y, v.z, v.nx, v.ny, v.nz);
    std::fprintf(out, "};\n");
}

void WriteIndices(std::FILE* out, int code, const std::vector<int16_t>& indices) {
    std::fprintf(out, "const int16_t kIndices%d[] = {", code);
    // Breaks the line before indices 0, 16, 32 and so on; the comma after the last one is valid in
    // an initializer.
    for (size_t i = 0; i < indices.size(); ++i)
        std::fprintf(out, "%s%d,", i % 16 == 0 ? "\n    " : " ", indices[i]);
    std::fprintf(out, "\n};\n");
}

template <typename Each>
void WriteLookup(std::FILE* out, const char* declaration, size_t count, Each each) {
    // The size is printed as a name, so the generated source fails to compile if it has more
    // entries than kGlyphCount; missing ones would be zero.
    std::fprintf(out, "%s[kGlyphCount] = {", declaration);
    for (size_t i = 0; i < count; ++i) {
        std::fprintf(out, "%s", i % 4 == 0 ? "\n    " : " ");
        each(i);
    }
    std::fprintf(out, "\n};\n");
}

}  // namespace

bool WriteTables(const std::string& path, const std::string& fontName, int firstCode, const std::vector<Mesh>& meshes,
                 std::string& error) {
    File out(std::fopen(path.c_str(), "w"));
    if (!out) {
        error = "while creating " + path + ": " + std::strerror(errno);
        return false;
    }
    std::FILE* f = out.get();
    std::fprintf(f, "// Made at build time by mkglyphs from %s; not to be edited.\n", fontName.c_str());
    std::fprintf(f, "#include \"scene/glyph_tables.h\"\n\nnamespace kalvo {\nnamespace {\n\n");
    for (size_t i = 0; i < meshes.size(); ++i) {
        // The lookup tables below must arrive at the same number: with firstCode 32, mesh 3
        // becomes kVertices35 here and there.
        const int code = firstCode + static_cast<int>(i);
        WriteVertices(f, code, meshes[i].vertices);
        WriteIndices(f, code, meshes[i].indices);
    }
    // The arrays stay private to the generated source; the tables come after this brace because
    // the included header declares them for the program.
    std::fprintf(f, "\n}  // namespace\n\n");
    WriteLookup(f, "const GlyphVertex* const kGlyphVertexTable", meshes.size(),
                [&](size_t i) { std::fprintf(f, "kVertices%zu,", firstCode + i); });
    WriteLookup(f, "const int16_t* const kGlyphIndexTable", meshes.size(),
                [&](size_t i) { std::fprintf(f, "kIndices%zu,", firstCode + i); });
    WriteLookup(f, "const int kGlyphVertexCounts", meshes.size(),
                [&](size_t i) { std::fprintf(f, "%zu,", meshes[i].vertices.size()); });
    WriteLookup(f, "const int kGlyphIndexCounts", meshes.size(),
                [&](size_t i) { std::fprintf(f, "%zu,", meshes[i].indices.size()); });
    std::fprintf(f, "\n}  // namespace kalvo\n");
    // Buffered text may reach the disk only in fclose, so its result counts as well. release()
    // gives up ownership first, which prevents a second close; if ferror already reports an error,
    // `out` still closes the file on return.
    if (std::ferror(f) != 0 || std::fclose(out.release()) != 0) {
        error = "while writing " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace mkglyphs
