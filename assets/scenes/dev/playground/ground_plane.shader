// The unit playground's plain ground: the vertex colour times the material's colour, without light.
#pragma mode opaque
#pragma property vec4 _Color 1 1 1 1
#pragma state _ZWrite 0

vec4 Shade() {
    return Premultiply(vColor * _Color);
}
