// The colour of the material's texture, opaque and unlit, for showing a texture as it is, whatever its alpha.
#pragma mode opaque

vec4 Shade() {
    vec4 texel = texture(_MainTex, vUv);
    return vec4(texel.rgb / max(texel.a, 0.001), 1.0);
}
