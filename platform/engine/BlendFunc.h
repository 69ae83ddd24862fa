#pragma once

namespace engine {

// The factors of the blend equation result = src × srcFactor + dst × dstFactor.
enum class BlendFactor {
    ZERO,
    ONE,
    SRC_COLOR,
    ONE_MINUS_SRC_COLOR,
    SRC_ALPHA,
    ONE_MINUS_SRC_ALPHA,
    DST_COLOR,
    ONE_MINUS_DST_COLOR,
    DST_ALPHA,
    ONE_MINUS_DST_ALPHA,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::ONE;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    // Over-blending of premultiplied pixels (the default of textures with alpha).
    static constexpr BlendFunc alphaPremultiplied() {
        return {BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
    }
    static constexpr BlendFunc alphaNonPremultiplied() {
        return {BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA};
    }
    // Replaces what is under it.
    static constexpr BlendFunc disable() { return {BlendFactor::ONE, BlendFactor::ZERO}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SRC_ALPHA, BlendFactor::ONE}; }
};

}  // namespace engine
