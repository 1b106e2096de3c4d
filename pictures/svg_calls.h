#pragma once
// The calls of librsvg, GIO and cairo that the conversion of an SVG makes, found in librsvg when
// an SVG is first converted (host/shared_library.h): the launcher starts without them.

#include <cairo.h>
#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <optional>
#include <string>

namespace iconbook {

struct SvgCalls {
  decltype(&rsvg_handle_new_from_stream_sync) handle_new_from_stream_sync;
  decltype(&rsvg_handle_get_intrinsic_size_in_pixels) handle_get_intrinsic_size_in_pixels;
  decltype(&rsvg_handle_render_document) handle_render_document;
  decltype(&g_memory_input_stream_new_from_data) memory_input_stream_new_from_data;
  decltype(&g_file_new_for_path) file_new_for_path;
  decltype(&g_object_unref) object_unref;
  decltype(&g_error_free) error_free;
  decltype(&cairo_image_surface_create) image_surface_create;
  decltype(&cairo_create) create;
  decltype(&cairo_destroy) destroy;
  decltype(&cairo_surface_flush) surface_flush;
  decltype(&cairo_image_surface_get_data) image_surface_get_data;
  decltype(&cairo_image_surface_get_stride) image_surface_get_stride;
  decltype(&cairo_surface_destroy) surface_destroy;
};

// The calls, or none with why (the library missing or not the one built against).
std::optional<SvgCalls> LoadSvgCalls(std::string& why);

}  // namespace iconbook
