// FreeType's start-up for the page, with the modules our fonts need only.
//
// The bundled fonts are one TrueType face and one CFF face (web/README.md,
// scripts/fonts.sh), drawn anti-aliased (SDL_ttf's blended text). FreeType's
// own FT_Init_FreeType registers every module it was built with (Type 1, CID,
// PFR, Type 42, Windows FNT, PCF with its gzip and LZW readers, BDF, the
// monochrome, SDF and SVG renderers), which the linker must then keep: about
// 140 KB of the page's code for fonts the page never opens. Defined here,
// these two functions stand in for the library's (its ftinit.c is then never
// linked), and the faces the page opens load and render as before: the same
// drivers, hinters and renderer in the library's own order.
#include <ft2build.h>

#include <cstdlib>

#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_RENDER_H

// The drivers' class records are FreeType's internal types, whose first
// member is their module class; only their addresses are taken here.
extern "C" {
struct FT_Driver_ClassRec_;
extern const FT_Module_Class autofit_module_class;
extern const FT_Driver_ClassRec_ tt_driver_class;
extern const FT_Driver_ClassRec_ cff_driver_class;
extern const FT_Module_Class psaux_module_class;
extern const FT_Module_Class psnames_module_class;
extern const FT_Module_Class pshinter_module_class;
extern const FT_Module_Class sfnt_module_class;
extern const FT_Renderer_Class ft_smooth_renderer_class;
}

namespace {

void* allocate(FT_Memory, long size) {
    return std::malloc(static_cast<std::size_t>(size));
}

void release(FT_Memory, void* block) {
    std::free(block);
}

void* reallocate(FT_Memory, long, long size, void* block) {
    return std::realloc(block, static_cast<std::size_t>(size));
}

// FreeType's system memory is the C library's too; SDL_ttf holds one
// library at a time.
FT_MemoryRec_ gMemory{nullptr, allocate, release, reallocate};

}  // namespace

extern "C" FT_Error FT_Init_FreeType(FT_Library* library) {
    const FT_Error error = FT_New_Library(&gMemory, library);
    if (error != 0) {
        return error;
    }
    // The library's order (its ftmodule.h), without the modules left out.
    const FT_Module_Class* modules[] = {
        &autofit_module_class,
        reinterpret_cast<const FT_Module_Class*>(&tt_driver_class),
        reinterpret_cast<const FT_Module_Class*>(&cff_driver_class),
        &psaux_module_class,
        &psnames_module_class,
        &pshinter_module_class,
        &sfnt_module_class,
        reinterpret_cast<const FT_Module_Class*>(&ft_smooth_renderer_class),
    };
    // As in the library's own start-up, a module that cannot be added
    // leaves the others working.
    for (const FT_Module_Class* module : modules) {
        FT_Add_Module(*library, module);
    }
    return 0;
}

extern "C" FT_Error FT_Done_FreeType(FT_Library library) {
    return FT_Done_Library(library);
}
