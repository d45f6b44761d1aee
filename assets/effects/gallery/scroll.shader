// A sprite whose texture slides by the material's texture offset and wraps, for scrolling surfaces.
#pragma mode blend
#pragma property vec4 _Color 1 1 1 1
#pragma property vec4 _MainTex_ST 1 1 0 0

vec4 Shade() {
    vec2 uv = fract(vUv * _MainTex_ST.xy + _MainTex_ST.zw);
    return textureLod(_MainTex, uv, 0.0) * Premultiply(vColor * _Color);
}
