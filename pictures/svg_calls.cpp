/*
 * Fills a table of function pointers from the librsvg shared library at run time. The GIO and
 * cairo functions are looked up through that same library handle, and the table is handed out only
 * when every lookup succeeded, so callers can use any entry without a null check.
 */
#include "pictures/svg_calls.h"

#include "host/shared_library.h"

namespace iconbook {

std::optional<SvgCalls> LoadSvgCalls(std::string& why) {
  constexpr const char* kLibrary = "librsvg-2.so.2";
  void* library = SharedLibrary(kLibrary, why);
  if (library == nullptr) return std::nullopt;
  bool complete = true;
  // The cast takes its type from the field passed in, so the compiler cannot notice a name that
  // belongs to another function.
  const auto find = [&](auto& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(SharedSymbol(library, name));
    // Only the first missing name is reported; later lookups still run but leave why alone.
    if (call == nullptr && complete) {
      complete = false;
      why = std::string("cannot convert SVG pictures: ") + kLibrary + " has no " + name;
    }
  };
  SvgCalls calls{};
  find(calls.handle_new_from_stream_sync, "rsvg_handle_new_from_stream_sync");
  find(calls.handle_get_intrinsic_size_in_pixels, "rsvg_handle_get_intrinsic_size_in_pixels");
  find(calls.handle_render_document, "rsvg_handle_render_document");
  find(calls.memory_input_stream_new_from_data, "g_memory_input_stream_new_from_data");
  find(calls.file_new_for_path, "g_file_new_for_path");
  find(calls.object_unref, "g_object_unref");
  find(calls.error_free, "g_error_free");
  find(calls.image_surface_create, "cairo_image_surface_create");
  find(calls.create, "cairo_create");
  find(calls.destroy, "cairo_destroy");
  find(calls.surface_flush, "cairo_surface_flush");
  find(calls.image_surface_get_data, "cairo_image_surface_get_data");
  find(calls.image_surface_get_stride, "cairo_image_surface_get_stride");
  find(calls.surface_destroy, "cairo_surface_destroy");
  if (!complete) return std::nullopt;
  return calls;
}

}  // namespace iconbook
