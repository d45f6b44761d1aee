// The battle's ground: its colour alone, opaque, with no texture to sample.
#pragma mode opaque
// Nothing is sorted against the ground, and a depth buffer would make every later draw test it.
#pragma state _ZWrite 0

vec4 Shade() {
    return Premultiply(vColor);
}
