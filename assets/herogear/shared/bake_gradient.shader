// Hair: where the mask is white, the texture's shading runs from the dark colour to the light one.
#pragma mode opaque
#pragma property vec4 _RecolorColorLight 1 1 1 1
#pragma property vec4 _RecolorColorDark 1 1 1 1
uniform sampler2D _MaskTex;

vec4 Shade() {
    vec4 texel = texture(_MainTex, vUv);
    vec3 base = texel.rgb / max(texel.a, 0.001);
    float luminance = dot(base, vec3(0.299, 0.587, 0.114));
    vec3 hair = mix(_RecolorColorDark.rgb, _RecolorColorLight.rgb, luminance);
    return vec4(mix(base, hair, texture(_MaskTex, vUv).r), 1.0);
}
