// The unit playground's overdraw view: every draw adds the same faint warmth and nothing hides what is behind it,
// so the brighter a place, the more layers were drawn there.
#pragma mode additive
#pragma state _ZTest 8
#pragma state _ZWrite 0
#pragma state _RenderCull 0

vec4 Shade() {
    return vec4(0.12, 0.05, 0.02, 1.0);
}
