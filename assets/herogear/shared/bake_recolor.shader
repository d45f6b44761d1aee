// A part's texture in its item's colour: where the mask is white, the colour takes over, keeping the texture's shading.
#pragma mode opaque
#pragma property vec4 _MaskColor 1 1 1 1
uniform sampler2D _MatCapMask;

vec4 Shade() {
    vec4 texel = texture(_MainTex, vUv);
    vec3 base = texel.rgb / max(texel.a, 0.001);
    float luminance = dot(base, vec3(0.299, 0.587, 0.114));
    vec3 tinted = _MaskColor.rgb * (0.35 + 1.1 * luminance);
    return vec4(mix(base, tinted, texture(_MatCapMask, vUv).r), 1.0);
}
