#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/images/Color32.h"

namespace grix::engine {

/// Pixels in memory: 8-bit RGBA with straight alpha. As on the screen, (0, 0) is the bottom-left pixel.
class Image {
public:
    static constexpr int kMaxSide = 8192;

    Image() = default;

    /// Throws when a side is negative or above kMaxSide.
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});

    /// Decodes a PNG or JPEG file. Throws when it is damaged.
    static Image Decode(std::string_view bytes);

    /// Rasterises an SVG document at the given size. Throws when it is damaged.
    static Image RenderSvg(std::string_view document, int width, int height);

    /// Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;
    /// The JPEG file's bytes, at a quality from 1 to 100. Throws when it cannot be encoded.
    std::string EncodeJpeg(int quality) const;

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsEmpty() const { return pixels.empty(); }

    /// Throws outside the image.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);

    std::span<Color32> Pixels() { return pixels; }
    std::span<const Color32> Pixels() const { return pixels; }

    /// A copy of a rectangle. Where that reaches beyond the image, the nearest edge pixel repeats.
    Image Crop(int x, int y, int cropWidth, int cropHeight) const;

    /// Half the size, each pixel the mean of four. Meant for premultiplied pixels.
    Image Halved() const;

    void Premultiply();
    void Unpremultiply();
    void MakeOpaque();

private:
    size_t IndexOf(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;
};

}  // namespace grix::engine
