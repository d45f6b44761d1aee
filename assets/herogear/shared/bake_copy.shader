// A texture copied as it is into a bake, tinted by "_Color": the plain bake and every rectangle of an atlas.
#pragma mode opaque
#pragma property vec4 _Color 1 1 1 1

vec4 Shade() {
    vec4 texel = texture(_MainTex, vUv);
    return vec4(texel.rgb / max(texel.a, 0.001) * _Color.rgb, 1.0);
}
